// Outline bands of the 2D drawer: colour and texture coordinate pass through; the texture
// coordinate's v runs from 0 on one long edge of the band to 1 on the other.
uniform mat4 uWVPMatrix;
varying vec2 vTextureCoord0;

void main()
{
	gl_FrontColor = gl_Color;
	vTextureCoord0 = gl_MultiTexCoord0.xy;
	gl_Position = uWVPMatrix * vec4(gl_Vertex.xyz, 1.0);
}
